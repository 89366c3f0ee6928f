/*
 * Fills the shell's text buffers from the string resources of moduleInstance, which must be set
 * before either loader runs. The section name has its own loader, so it can be had before the
 * other texts.
 */
#include "settings/shell_strings.h"

#include "platform/windows.h"
#include "resources/module_state.h"

char saverName[40];
char pwProtectedKey[22];
char profileFile[13];
char sharedSection[22];
char passwordKey[16];
char passwordMismatchText[255];
char changePasswordCaption[30];
char wrongOldPasswordText[255];
char helpMemoryText[255];
char helpFile[13];

namespace {

template <int N>
void Load(UINT id, char (&buffer)[N]) {
  // N is deduced from the array, so the capacity passed cannot differ from the buffer's size.
  LoadString(moduleInstance, id, buffer, N);
}

}  // namespace

void loadShellStrings() {
  Load(1, saverName);
  Load(1001, profileFile);
  Load(1002, sharedSection);
  Load(1009, helpFile);
  Load(1008, helpMemoryText);
  Load(1000, pwProtectedKey);
  Load(1003, passwordKey);
  Load(1004, passwordMismatchText);
  Load(1005, changePasswordCaption);
  Load(1006, wrongOldPasswordText);
}

void loadOwnSection() {
  Load(1007, ownSection);
}
