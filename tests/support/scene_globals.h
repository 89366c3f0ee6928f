// The module-wide state that a run of the whole saver leaves behind, put back as a fresh start
// of the module has it: one place that knows every global of the shell and the module's stage,
// so that no test inherits another's. The scene's own state lives in the stage's scene.
#pragma once

namespace test_support {

// A fresh stage; no saver window, anchor or close in progress; the dialogs linked into the build;
// the full-screen saver's input watch as the scene's default procedure, no end-of-scene hook and
// no setting options over the loaded settings.
void ResetSceneGlobals();

}  // namespace test_support
