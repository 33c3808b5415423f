/*
 * Keeps one viewer state, built on the first call and handed out by reference.
 */
#include "textview/TextViewState.h"

namespace textview {

TTextViewState& State() {
  static TTextViewState state;
  return state;
}

}  // namespace textview
