#include "game/ui/UIManager.h"
