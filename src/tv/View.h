// The base of everything on the screen. A view has bounds relative to its owner, draws
// itself through the write operations (which clip to its owners), and handles events.
#pragma once

#include <memory>
#include <set>
#include <string_view>

#include "tv/Colors.h"
#include "tv/Constants.h"
#include "tv/Event.h"

namespace tv {

class TGroup;
class TDrawBuffer;

class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  virtual void draw();
  virtual void handleEvent(TEvent& event);
  virtual bool valid(ushort command);
  virtual void changeBounds(const TRect& bounds);
  virtual void calcBounds(TRect& bounds, TPoint delta);
  virtual void sizeLimits(TPoint& min, TPoint& max);
  virtual void setState(ushort aState, bool enable);
  virtual ushort execute();
  virtual void endModal(ushort command);
  virtual ushort getHelpCtx();
  virtual const TColorScheme& colors();
  // Colour entry `index` of this view (1-based, as the view's class defines them).
  virtual uchar getColor(ushort index);

  // Geometry.
  TRect getBounds() const;
  TRect getExtent() const;
  TRect getClipRect() const;
  void setBounds(const TRect& bounds);
  void locate(TRect& bounds);
  void moveTo(int x, int y);
  void growTo(int x, int y);
  TPoint makeGlobal(TPoint source) const;
  TPoint makeLocal(TPoint source) const;
  bool mouseInView(TPoint where) const;
  bool containsMouse(const TEvent& event) const;

  // State and selection.
  bool getState(ushort aState) const { return (state & aState) == aState; }
  void show();
  void hide();
  void select();
  void focus();
  void makeFirst();
  void putInFrontOf(TView* target);
  bool isSelected() const { return getState(sfSelected); }
  TView* TopView();

  // Cursor.
  void setCursor(int x, int y);
  void showCursor();
  void hideCursor();
  void blockCursor();
  void normalCursor();

  // Drawing: marks the screen for repainting; the loop paints before it waits for input.
  void drawView();
  bool exposed() const;
  void writeBuf(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void writeLine(int x, int y, int w, int h, const TDrawBuffer& buffer);
  void writeChar(int x, int y, char32_t ch, uchar attr, int count);
  void writeStr(int x, int y, std::string_view utf8, uchar attr);

  // Events.
  void clearEvent(TEvent& event);
  bool eventAvail();
  virtual void getEvent(TEvent& event);
  virtual void putEvent(TEvent& event);
  // Puts a command or broadcast event to be taken next.
  void putMessage(ushort what, ushort command, void* infoPtr = nullptr);
  bool mouseEvent(TEvent& event, ushort mask);
  void keyEvent(TEvent& event);

  // Commands.
  static bool commandEnabled(ushort command);
  static void enableCommand(ushort command);
  static void disableCommand(ushort command);
  // A whole set at once: a window turns on the commands it handles as it is selected,
  // and off again as it is deselected.
  static void enableCommands(const std::set<ushort>& commands);
  static void disableCommands(const std::set<ushort>& commands);
  // The set of disabled commands, to save and put back around a modal view.
  static std::set<ushort> getCommands();
  static void setCommands(const std::set<ushort>& disabled);

  // Moving and resizing, by mouse (the event that started it) or by keyboard.
  void dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize);

  TGroup* owner = nullptr;
  TView* next = nullptr;  // unused by the framework; kept for descendants' lists
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uchar growMode = 0;
  uchar dragMode = dmLimitLoY;
  ushort helpCtx = hcNoContext;
  ushort state = sfVisible;
  ushort options = 0;
  ushort eventMask = evMouseDown | evKeyDown | evCommand;

 protected:
  static void changeCommandSet();

 private:
  bool writeTarget(int& x, int& y, int& count, int& skip) const;
  void change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort shiftState);
  void moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode);
};

// Sends a message to `receiver`; answers the infoPtr of the event when it was handled.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr);

}  // namespace tv
