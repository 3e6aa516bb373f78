#ifndef FORMWRIGHT_TRESOURCES_H
#define FORMWRIGHT_TRESOURCES_H

// The two images compiled into the library (":/icon/default_icon.png" and
// ":/gui/formwright.png"). A static library's resources are registered only
// when something calls this; repeated calls are harmless.
void Init_Formwright_Resources();

// The embedded image a new project receives as its icon.
extern const char *const Default_Icon_Path;

#endif
