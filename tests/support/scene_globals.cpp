/*
 * Puts the globals shared by the saver's scene and shell back to their starting values, so that
 * one test's changes don't reach the next.
 */
#include "tests/support/scene_globals.h"

#include <memory>

#include "resources/module_state.h"
#include "scene/saver_window.h"
#include "settings/saver_settings.h"
#include "shell/entry.h"
#include "shell/input_watch.h"
#include "shell/scene_modes.h"
#include "stage/stage.h"

namespace test_support {

namespace {

// Copied during static initialisation, before a test can replace the dialog procedures.
const DLGPROC linkedGetPassword = getPasswordDialogProc;
const DLGPROC linkedConfigure = configureDialogProc;

}  // namespace

void ResetSceneGlobals() {
  // Rebuilt in place, so the stage keeps its address.
  std::destroy_at(&saverStage);
  std::construct_at(&saverStage);
  mouseAnchorSet = 0;
  mouseAnchor = {0, 0};
  closeInProgress = 0;
  saverWindow = nullptr;
  getPasswordDialogProc = linkedGetPassword;
  configureDialogProc = linkedConfigure;
  SetSceneHooks(SceneDefaultProc(SceneMode::kSaver), nullptr);
  onSettingsLoaded = nullptr;
}

}  // namespace test_support
