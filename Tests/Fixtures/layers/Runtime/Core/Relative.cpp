#include "../Player/Top.h"
