// The menu bar with its pull-down menus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tv/View.h"

namespace tv {

struct TMenu;
struct TMenuState;
struct TMenuPointer;

struct TMenuItem {
  std::string name;      // "~H~ot" text
  ushort command = 0;    // 0 for a submenu
  ushort keyCode = 0;
  ushort helpCtx = hcNoContext;
  std::string param;     // key text shown at the right
  std::shared_ptr<TMenu> subMenu;
  bool disabled = false;
};

struct TMenu {
  std::vector<TMenuItem> items;
};

TMenuItem MenuItem(std::string name, ushort command, ushort keyCode, ushort helpCtx, std::string param = {});
TMenuItem SubMenu(std::string name, ushort helpCtx, std::vector<TMenuItem> items);

class TMenuBox;

class TMenuBar : public TView {
 public:
  TMenuBar(const TRect& bounds, std::shared_ptr<TMenu> menu);
  ~TMenuBar() override;

  void draw() override;
  void handleEvent(TEvent& event) override;
  ushort execute() override;

  std::shared_ptr<TMenu> menu;

 private:
  int itemX(int index) const;
  int itemAt(int x) const;
  ushort run(int selected, bool openBox, TEvent* start);
  // Shows the loop's state: the selected item, and its pull-down open or closed.
  void showState(const TMenuState& state);
  TMenuPointer pointerAt(const TEvent& event) const;
  void updateDisabled(TMenu& m);

  int selected_ = -1;
  TMenuBox* box_ = nullptr;
  int boxFor_ = -1;  // the bar's item whose pull-down box_ is
  friend class TMenuBox;
};

}  // namespace tv
