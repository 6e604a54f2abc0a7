#include "platform/files/directory.h"
