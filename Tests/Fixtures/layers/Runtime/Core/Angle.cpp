#include <Runtime/Player/Top.h>
