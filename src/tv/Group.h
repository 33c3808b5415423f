// A view made of views. It owns what is inserted into it; the last child is the front.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tv/View.h"

namespace tv {

enum class SelectMode { normal, leave };
enum : uchar { phFocused = 0, phPreProcess = 1, phPostProcess = 2 };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  void draw() override;
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
  void changeBounds(const TRect& bounds) override;
  // Places a view with ofCenterX or ofCenterY in the middle of the group.
  void centerView(TView* view) const;
  void setState(ushort aState, bool enable) override;
  ushort execute() override;
  void endModal(ushort command) override;
  ushort getHelpCtx() override;

  // Inserts and takes ownership; answers the view.
  TView* insert(std::unique_ptr<TView> view);
  template <typename T>
  T* insert(std::unique_ptr<T> view) {
    T* raw = view.get();
    insert(std::unique_ptr<TView>(std::move(view)));
    return raw;
  }
  // Inserts a view that stays owned by the caller (modal execution).
  void insertUnowned(TView* view);
  // Takes a view out; answers its ownership when this group owned it.
  std::unique_ptr<TView> remove(TView* view);
  // Destroys an inserted view (or one that is not inserted anywhere).
  static void destroy(TView* view);
  // Runs `view` modally in this group and answers the command that ended it. The view
  // stays owned by the caller.
  ushort execView(TView* view);

  void selectNext(bool forwards);
  void setCurrent(TView* view, SelectMode mode);
  void focusNext(bool forwards);
  TView* firstThat(const std::function<bool(TView*)>& test) const;
  void forEach(const std::function<void(TView*)>& action) const;
  TView* first() const { return children_.empty() ? nullptr : children_.back().view; }
  const std::vector<TView*> children() const;
  bool contains(const TView* view) const;
  void redraw() { drawView(); }
  void bringToFront(TView* view);
  void putBefore(TView* view, TView* target);

  TView* current = nullptr;
  uchar phase = phFocused;
  ushort endState = 0;

 protected:
  void drawSubViews();
  static void drawShadow(TView* view);

 public:
  // The view's bounds with its shadow (two columns to the right, one row below), in
  // its owner's coordinates.
  static TRect shadowedBounds(const TView* view);
  // The same on the screen (the view must have an owner).
  static TRect shadowedScreenBounds(const TView* view);

 private:
  struct Child {
    TView* view;
    bool owned;
  };
  void insertChild(TView* view, bool owned);
  void detach(TView* view);
  void doHandle(TView* view, TEvent& event);
  void focusView(TView* view, bool enable);
  void selectView(TView* view, bool enable);
  int indexOf(const TView* view) const;

  std::vector<Child> children_;  // back = front-most
  friend class TView;
};

}  // namespace tv
