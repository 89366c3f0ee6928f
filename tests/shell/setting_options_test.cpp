// The settings as options of the command line, and the settings pane's description of them
// checked against the options and against the configuration dialog itself.
#include "shell/setting_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "settings/saver_settings.h"
#include "shell/config_dialog.h"
#include "shell/options.h"
#include "tests/support/module_dialog_fixture.h"
#include "tests/support/scene_globals.h"

namespace {

using test_support::PressKey;

// The arguments are taken by value so that the program name can be put in front, where a command
// line has it; the cases then list just the options.
bool Parse(std::vector<const char*> args, shell::Options* options, std::string* error) {
  args.insert(args.begin(), "marbeck");
  return shell::ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

constexpr const char* kSectionLine = "[Screen Saver.Grondels Marbeck]\n";

class SettingOptions : public test_support::ModuleDialogTest {
 protected:
  void TearDown() override {
    test_support::ResetSceneGlobals();
    ModuleDialogTest::TearDown();
  }
  // The record as a load gives it, with the profile as it is in the test's folder.
  static SaverSettings Loaded() {
    SaverSettings settings;
    settings.load();
    return settings;
  }
};

// At namespace scope, so the load hook set below needs no capture and what it reads outlives the
// test body.
shell::SettingOverrides given;

// The profile and the command line disagree on purpose. Values given as options win in the loaded
// record, others come from the profile or the load defaults, and the file keeps its text.
TEST_F(SettingOptions, ReplaceTheProfilesValuesAtEveryLoadWithoutWritingThem) {
  const std::string profile =
      std::string(kSectionLine) + "Bubbles=7\nSound=0\nDisplay Comics=1\nSizeScale=150\nPrey=4\n";
  dir.Write("control.ini", profile);
  shell::Options options;
  std::string error;
  ASSERT_TRUE(Parse({"--root", "--bubbles", "0", "--bubbles=99", "--sound", "--no-comics", "--size-scale",
                     "200", "--sea-color", "#10203f", "--timer-interval", "0"},
                    &options, &error))
      << error;
  EXPECT_TRUE(options.root);
  given = options.settings;
  // The hook runs after a load has filled the record, so the options overwrite what the profile
  // gave.
  onSettingsLoaded = [](SaverSettings& settings) { given.ApplyTo(settings); };
  const SaverSettings settings = Loaded();
  EXPECT_EQ(settings.bubbles, 99);  // the later value wins
  EXPECT_EQ(settings.sound, 1);
  EXPECT_EQ(settings.displayComics, 0);
  EXPECT_EQ(settings.sizeScale, 200);
  // The timer interval is held in the field called speed, which is separate from speedScale.
  EXPECT_EQ(settings.speed, 0);
  EXPECT_EQ(settings.seaColor, RGB(0x10, 0x20, 0x3F));
  EXPECT_EQ(settings.prey, 4);          // not given: the profile's
  EXPECT_EQ(settings.speedScale, 100);  // nor in the profile: the load default
  EXPECT_EQ(dir.Read("control.ini"), profile);

  // The second spelling of a colour: three decimal numbers instead of # and six hex digits.
  ASSERT_TRUE(Parse({"--sea-color", "0,128,255"}, &options, &error)) << error;
  EXPECT_EQ(options.settings.seaColor, RGB(0, 128, 255));
}

// The numbers mostly lie just past an end of their range, so an end that moves by one shows up.
// "1.5" must be refused, not cut to 1. Flags take no value, and numbers have no "--no-" form.
TEST_F(SettingOptions, RefuseValuesOutsideTheDialogsRanges) {
  const struct {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--bubbles", "100"}, "from 0 to 99"},
      {{"--grondel", "-1"}, "from 0 to 99"},
      {{"--prey", "1.5"}, "from 0 to 99"},
      {{"--strip-delay", "4"}, "from 5 to 999"},
      {{"--strip-delay", "1000"}, "from 5 to 999"},
      {{"--size-scale", "201"}, "from 5 to 200"},
      {{"--speed-scale", "4"}, "from 5 to 500"},
      {{"--timer-interval", "65536"}, "from 0 to 65535"},
      {{"--sea-color", "1,2"}, "red, green and blue"},
      {{"--sea-color", "1,2,256"}, "red, green and blue"},
      {{"--sea-color", "1,2,3,4"}, "red, green and blue"},
      {{"--sea-color", "#12345G"}, "red, green and blue"},
      {{"--sea-color", "#1234567"}, "red, green and blue"},
      {{"--fish"}, "needs a value"},
      {{"--sound=0"}, "takes no value"},
      {{"--no-bubbles"}, "unknown option"},
      {{"--no-size"}, "unknown option"},
  };
  for (const auto& c : cases) {
    shell::Options options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &options, &error)) << c.args[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The reason must fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// One control of the pane: its element name and attributes.
struct Control {
  std::string element;
  std::map<std::string, std::string> attributes;
  // A missing attribute reads as an empty string, so callers cannot tell it from one that is
  // present but empty.
  std::string Get(const std::string& name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? "" : found->second;
  }
};

// Reads the pane's description from the build folder. If the file is missing the list is empty,
// and the tests fail when they look for the options in it.
std::vector<Control> PaneControls() {
  std::ifstream file(std::string(MARBECK_BINARY_DIR) + "/resources/desktop/marbeck.xml");
  std::stringstream text;
  text << file.rdbuf();
  const std::string xml = text.str();
  std::vector<Control> controls;
  // An element is taken up to the first '>', so an attribute value must not contain that
  // character. Line breaks between attributes do no harm. A closing slash may end up in the
  // attribute text, where the next pattern passes over it.
  const std::regex element(R"(<(number|boolean|string|select|file)\s([^>]*)/?>)");
  // The backslash before the last quote is needed: a bracket followed directly by a quote would
  // end the raw string there.
  const std::regex attribute(R"(([\w-]+)="([^"]*)\")");
  for (std::sregex_iterator e(xml.begin(), xml.end(), element), end; e != end; ++e) {
    Control control{(*e)[1], {}};
    // Kept in a named string because the attribute iterator refers to the text it walks through; a
    // temporary would be gone after the first step.
    const std::string body = (*e)[2];
    for (std::sregex_iterator a(body.begin(), body.end(), attribute); a != end; ++a)
      control.attributes[(*a)[1]] = (*a)[2];
    controls.push_back(control);
  }
  return controls;
}

// The option a control passes: its argument without the value, or its switch.
std::string OptionOf(const Control& control) {
  // "--bubbles %" gives "--bubbles". A switch has no blank, so the search finds nothing and the
  // whole text is kept.
  std::string arg = control.Get("arg");
  if (arg.empty()) arg = control.Get("arg-unset");
  if (arg.empty()) arg = control.Get("arg-set");
  return arg.substr(0, arg.find(' '));
}

// Every text of the configuration dialog's controls, without mnemonics and colons.
std::set<std::string> DialogTexts() {
  std::set<std::string> texts;
  // Walks the children of the active window, so it must be called from a step while the dialog is
  // up.
  for (HWND c = GetWindow(GetActiveWindow(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    char raw[128];
    GetWindowText(c, raw, sizeof raw);
    std::string text;
    for (const char* at = raw; *at != 0; ++at) {
      // Dropping '&' and one colon at the end turns a text such as "&Fish:" into "Fish", the form
      // the option labels have.
      if (*at != '&') text += *at;
    }
    if (text.ends_with(':')) text.pop_back();
    texts.insert(text);
  }
  return texts;
}

// Goes both ways: each control in the pane must belong to a known option and agree with it in
// label, range and default, and at the end each option must have been described once.
TEST_F(SettingOptions, ThePaneDescribesEachOneWithTheDialogsTextAndDefault) {
  const std::vector<Control> controls = PaneControls();
  std::set<std::string> dialogTexts;
  Then([&] {
    dialogTexts = DialogTexts();
    // Escape closes the dialog without saving, so the profile is still empty when the defaults are
    // loaded below.
    PressKey(VK_ESCAPE);
  });
  DialogBox(moduleInstance, MAKEINTRESOURCE(kConfigureDialog), nullptr, SCREENSAVERCONFIGUREDIALOG);
  const SaverSettings defaults = Loaded();  // an empty profile
  // Settings that have no control in the dialog take the profile key as their label.
  const std::set<std::string> profileOnly = {"--grondel", "--drubble", "--pimsy", "--wobbin", "--sea-color"};

  // A multiset, so an option described by two controls counts 2 and fails the last check; a plain
  // set would hide it.
  std::multiset<std::string> described;
  for (const Control& control : controls) {
    const std::string name = OptionOf(control);
    SCOPED_TRACE(name);
    bool off = false;
    const shell::SettingOption* option = shell::FindSettingOption(name, &off);
    // Must stop the test on failure, since the option is dereferenced next.
    ASSERT_NE(option, nullptr);
    described.insert(option->option);
    EXPECT_EQ(control.Get("_label"), option->label);
    // A label must be found among the dialog's texts, except for the options listed above, whose
    // labels must not be there.
    EXPECT_EQ(dialogTexts.count(option->label), profileOnly.count(name) == 0 ? 1u : 0u);
    EXPECT_FALSE(control.Get("id").empty());
    switch (option->kind) {
      case shell::SettingOption::Kind::kNumber:
        EXPECT_EQ(control.element, "number");
        EXPECT_EQ(control.Get("arg"), name + " %");
        EXPECT_EQ(control.Get("low"), std::to_string(option->least));
        EXPECT_EQ(control.Get("high"), std::to_string(option->most));
        // The option holds a pointer to a member of the settings record, so this reads the default
        // of the very field the option sets.
        EXPECT_EQ(control.Get("default"), std::to_string(defaults.*option->field));
        break;
      case shell::SettingOption::Kind::kFlag:
        // The pane passes nothing for a box left at its default, which is on.
        EXPECT_EQ(control.element, "boolean");
        // The control must carry the "--no-" form, the only switch that changes anything when the
        // default is on.
        EXPECT_TRUE(off);
        EXPECT_EQ(control.Get("arg-set"), "");
        EXPECT_NE(defaults.*option->field, 0);
        break;
      case shell::SettingOption::Kind::kColor:
        EXPECT_EQ(control.element, "string");
        EXPECT_EQ(control.Get("arg"), name + " %");
        break;
    }
  }
  for (const shell::SettingOption* option : shell::SettingOptions())
    EXPECT_EQ(described.count(option->option), 1u) << option->option;
}

// What the dialog saves for a typed value is what the pane's range allows: its ends are kept
// and a value beyond them is not.
TEST_F(SettingOptions, ThePanesRangesAreTheDialogs) {
  const struct {
    const char* option;
    int edit;
    const char* key;
  } controls[] = {
      {"--blowfish", kBlowfishEdit, "Blowfish"},
      {"--swordfish", kSwordfishEdit, "Swordfish"},
      {"--fish", kFishEdit, "Fish"},
      {"--squid", kSquidEdit, "Squid"},
      {"--hunters", kHuntersEdit, "Hunters"},
      {"--prey", kPreyEdit, "Prey"},
      {"--bubbles", kBubblesEdit, "Bubbles"},
      {"--strip-delay", kStripDelayEdit, "Strip Delay"},
      {"--timer-interval", kSpeedEdit, "Speed"},
      {"--size-scale", kSizeScaleEdit, "SizeScale"},
      {"--speed-scale", kSpeedScaleEdit, "SpeedScale"},
  };
  std::map<std::string, Control> pane;
  for (const Control& control : PaneControls()) pane[OptionOf(control)] = control;
  for (const auto& c : controls) {
    // Checked before the lookups below, which would otherwise insert an empty control and fail to
    // convert its empty range.
    ASSERT_EQ(pane.count(c.option), 1u) << c.option;
    const long low = std::stol(pane[c.option].Get("low"));
    const long high = std::stol(pane[c.option].Get("high"));
    struct Typed {
      long value;
      bool kept;
    };
    // For a range of 5 to 999 this types 5 and 999, which must be saved, then 1000 and 4, which
    // must not.
    std::vector<Typed> typed = {{low, true}, {high, true}, {high + 1, false}};
    // A range that starts at 0 has no lower neighbour to try without a minus sign.
    if (low > 0) typed.push_back({low - 1, false});
    for (const Typed& t : typed) {
      Then([&] {
        Retype(c.edit, std::to_string(t.value));
        PressKey(VK_RETURN);
      });
      ASSERT_EQ(
          DialogBox(moduleInstance, MAKEINTRESOURCE(kConfigureDialog), nullptr, SCREENSAVERCONFIGUREDIALOG),
          1);
      // The fallback is none of the typed values, so a key that was not written cannot pass for a
      // saved one.
      const UINT saved = GetPrivateProfileInt(ownSection, c.key, 0xBEEF, profileFile);
      // A refused value still closes the dialog with 1. The check is only that the typed number
      // was not what got saved, whatever was saved instead.
      EXPECT_EQ(saved == static_cast<UINT>(t.value), t.kept)
          << c.option << " " << t.value << " saved " << saved;
    }
  }
}

}  // namespace
