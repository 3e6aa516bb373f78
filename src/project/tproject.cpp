#include "project/tproject.h"

TProject::TProject() {}
void TProject::Reset_Project(const QString &path) { project_path = path; }
QStringList TProject::Find_Project_Files() const { return QStringList(); }
QString TProject::Continue_Next_Line(const QString &, bool *flag) { *flag = false; return QString(); }
bool TProject::Read_Project(const QString &) { return false; }
void TProject::New_Project(const QString &) {}
bool TProject::Add_Source(const QString &) { return false; }
bool TProject::Add_Header(const QString &) { return false; }
void TProject::Set_Resources(const QString &value) { resources = value; }
bool TProject::Write_Project(const QString &) { return false; }
