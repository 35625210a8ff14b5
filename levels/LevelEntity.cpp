#include "levels/LevelEntity.h"
