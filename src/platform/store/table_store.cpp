#include "platform/store/table_store.h"
