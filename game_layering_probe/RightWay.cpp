#include "game/player/Player.h"
#include "game/ui/UISuccessEvent.h"
#include <vector>
