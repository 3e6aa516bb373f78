#include "core/tdryrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

TDryRun *active = nullptr;

QString Key(const QString &path)
{
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

TDryRun::TDryRun()
{
  Q_ASSERT(active == nullptr);
  active = this;
}

TDryRun::~TDryRun()
{
  active = nullptr;
}

bool TDryRun::Active()
{
  return active != nullptr;
}

void TDryRun::Record(const QString &path, const QByteArray &bytes)
{
  if (active == nullptr)
    return;
  const QString key = Key(path);
  for (TChange &change : active->writes)
    if (change.path == key) {
      change.after = bytes;
      return;
    }
  TChange change;
  change.path = key;
  change.after = bytes;
  const QFileInfo info(key);
  QFile file(key);
  if (!info.isSymLink() && info.isFile() && file.open(QIODevice::ReadOnly)) {
    change.existed = true;
    change.before = file.readAll();
  }
  active->writes.push_back(change);
}

bool TDryRun::Recorded(const QString &path, QByteArray *bytes)
{
  if (active == nullptr)
    return false;
  const QString key = Key(path);
  for (const TChange &change : active->writes)
    if (change.path == key) {
      *bytes = change.after;
      return true;
    }
  return false;
}

std::vector<TDryRun::TChange> TDryRun::Changes() const
{
  std::vector<TChange> changes;
  for (const TChange &change : writes)
    if (!change.existed || change.before != change.after)
      changes.push_back(change);
  return changes;
}
