/*
 * Tests the menu's state machine without a screen or an application. Each case starts from
 * StartMenuState and feeds its inputs one by one to NextMenuState, which takes the previous state,
 * an event and the pointer's place in the menu and gives the next state, a done flag and a
 * command. The final step is compared with the table, so a case is added by adding a row. All
 * cases share one constant menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/Keys.h"
#include "tv/MenuState.h"

namespace {

using namespace tv;

constexpr ushort kAltS = 0x1F00;  // scan code of S

// The cases count on these positions: bar item 0 has the pull-down items 0 (command 100), 1
// (disabled) and 2 (command 1), bar item 1 has a single one, and bar item 2 has no pull-down but a
// command of its own.
TMenu SampleMenu() {
  TMenu menu;
  TMenuItem open = MenuItem("~Ö~ffnen...", 100, kbF3, hcNoContext, "F3");
  TMenuItem print = MenuItem("~D~rucken...", 102, kbF4, hcNoContext, "F4");
  print.disabled = true;
  TMenuItem quit = MenuItem("~E~nde", 1, kbAltX, hcNoContext, "Alt-X");
  menu.items.push_back(SubMenu("~D~atei", hcNoContext, {open, print, quit}));
  menu.items.push_back(SubMenu("~S~uchen", hcNoContext, {MenuItem("~S~uchen...", 200, 0, hcNoContext)}));
  menu.items.push_back(MenuItem("~I~nfo", 101, 0, hcNoContext));
  return menu;
}

TEvent Key(ushort code, char32_t text = 0) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = code;
  e.keyDown.text = text;
  return e;
}

TEvent Mouse(ushort what, uchar buttons = 1) {
  TEvent e;
  e.what = what;
  e.mouse.buttons = buttons;
  return e;
}

// The pointer's place is given ready-made, as bar or pull-down item, so no case depends on screen
// coordinates.
struct Input {
  TEvent event;
  TMenuPointer pointer;
};

Input K(ushort code, char32_t text = 0) { return {Key(code, text), {}}; }
Input OnBar(ushort what, int item) { return {Mouse(what), {true, item, -1, false}}; }
// A release carries no pressed button, while the other events here hold button 1, which makes a
// move a drag.
Input InBox(ushort what, int item) { return {Mouse(what, what == evMouseUp ? 0 : 1), {false, -1, item, true}}; }
Input Outside() { return {Mouse(evMouseDown), {}}; }

struct Case {
  std::string name;
  int start;
  bool openBox;
  std::vector<Input> inputs;
  bool done;
  ushort command;
  // In order: the bar item, whether its pull-down is open, the item selected there or -1, and a
  // flag that equals openBox in every case. With that flag set Esc ends the loop; without it the
  // first Esc only closes the pull-down.
  TMenuState last;
};

TMenuStep RunSteps(const TMenu& menu, const Case& c) {
  TMenuStep step{StartMenuState(menu, c.start, c.openBox)};
  for (const Input& input : c.inputs) {
    // Catches a case whose inputs go on after the loop has ended; the failure is reported and the
    // remaining inputs still run.
    EXPECT_FALSE(step.done) << c.name << ": an event after the end";
    step = NextMenuState(menu, step.next, input.event, input.pointer);
  }
  return step;
}

TEST(MenuState, KeysAndMouseLeadToTheNextStateOrTheCommand) {
  const TMenu menu = SampleMenu();
  // Arrow keys pass over the disabled item 1: from 0, Up goes round to 2 and a second Up goes to
  // 0. Its hot key or a mouse release does select it, but neither ends the loop. Moving Right to
  // another bar item starts again at item 0 of the new pull-down.
  const std::vector<Case> cases = {
      {"F10 then Down opens the first pull-down", 0, false, {K(kbDown)}, false, 0, {0, true, 0, false}},
      {"Down skips a disabled item", 0, false, {K(kbDown), K(kbDown)}, false, 0, {0, true, 2, false}},
      {"Up goes round past a disabled item", 0, true, {K(kbUp), K(kbUp)}, false, 0, {0, true, 0, true}},
      {"End and Home", 0, true, {K(kbEnd)}, false, 0, {0, true, 2, true}},
      {"Enter chooses the selected item", 0, true, {K(kbEnter)}, true, 100, {0, true, 0, true}},
      {"Esc closes a pull-down opened from the bar", 0, false, {K(kbEnter), K(kbEsc)}, false, 0, {0, false, 0, false}},
      {"a second Esc ends the loop", 0, false, {K(kbEnter), K(kbEsc), K(kbEsc)}, true, 0, {0, false, 0, false}},
      {"Esc ends a loop opened by a hot key", 0, true, {K(kbEsc)}, true, 0, {0, true, 0, true}},
      {"F10 ends the loop", 1, true, {K(kbF10)}, true, 0, {1, true, 0, true}},
      {"Left goes round to the last item", 0, false, {K(kbLeft)}, false, 0, {2, false, -1, false}},
      {"Right with a pull-down open moves it along", 0, true, {K(kbDown), K(kbRight)}, false, 0, {1, true, 0, true}},
      {"a hot key of the pull-down chooses its item", 0, true, {K('e', U'e')}, true, 1, {0, true, 2, true}},
      {"a disabled item's hot key chooses nothing", 0, true, {K('d', U'd')}, false, 0, {0, true, 1, true}},
      {"Alt and a bar's hot key opens its pull-down", 0, false, {K(kAltS)}, false, 0, {1, true, 0, false}},
      {"a plain letter opens the bar's item while no pull-down is open", 0, false, {K('s', U's')}, false, 0,
       {1, true, 0, false}},
      {"a command's key gives its command", 0, false, {K(kbF3)}, true, 100, {0, false, -1, false}},
      {"a disabled command's key gives nothing", 0, false, {K(kbF4)}, false, 0, {0, false, -1, false}},
      {"a click on the bar opens that item", 0, false, {OnBar(evMouseDown, 1)}, false, 0, {1, true, 0, false}},
      {"moving over the bar without a button changes nothing", 0, true, {{Mouse(evMouseMove, 0), {true, 1, -1, false}}},
       false, 0, {0, true, 0, true}},
      {"dragging into the pull-down selects", 0, true, {InBox(evMouseMove, 2)}, false, 0, {0, true, 2, true}},
      {"releasing on an item chooses it", 0, true, {InBox(evMouseUp, 2)}, true, 1, {0, true, 2, true}},
      {"releasing on a disabled item chooses nothing", 0, true, {InBox(evMouseUp, 1)}, false, 0, {0, true, 1, true}},
      {"a click elsewhere ends the loop", 0, true, {Outside()}, true, 0, {0, true, 0, true}},
      {"a click on the pull-down's frame does not", 0, true, {{Mouse(evMouseDown), {false, -1, -1, true}}}, false, 0,
       {0, true, 0, true}},
      {"an item without a pull-down: Enter gives nothing", 2, true, {K(kbEnter)}, false, 0, {2, true, -1, true}},
  };
  for (const Case& c : cases) {
    const TMenuStep step = RunSteps(menu, c);
    EXPECT_EQ(step.done, c.done) << c.name;
    // Command 0 stands for no choice, both while the loop goes on and when Esc, F10 or a click
    // elsewhere ends it.
    EXPECT_EQ(step.command, c.command) << c.name;
    // The state is compared for finished cases too: it still shows the item that was chosen.
    EXPECT_EQ(step.next, c.last) << c.name;
  }
}

}  // namespace
