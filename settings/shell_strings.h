// The shell's texts, loaded from the module's string resources into buffers of fixed
// capacity (terminating zero included); a longer text is cut to the capacity less one.
#pragma once

extern char saverName[40];              // 1: caption of the dialogs and their message boxes
extern char pwProtectedKey[22];         // 1000: key of the password-protection flag
extern char profileFile[13];            // 1001: the profile file
extern char sharedSection[22];          // 1002: the section all savers share
extern char passwordKey[16];            // 1003: key of the scrambled password
extern char passwordMismatchText[255];  // 1004
extern char changePasswordCaption[30];  // 1005
extern char wrongOldPasswordText[255];  // 1006
extern char helpMemoryText[255];        // 1008
extern char helpFile[13];               // 1009

// Loads every text above from moduleInstance.
void loadShellStrings();
// Loads string 1007 into ownSection (resources/module_state.h); start-up calls it first of all.
void loadOwnSection();
