#pragma once
// A popup with no behaviour of its own: a lost fight is shown by the result popup (WinPopup),
// whose Next leads from level 4 on to the bonus-level offer.
#include "framework/Popup.h"

class LosePopup : public Popup {};
