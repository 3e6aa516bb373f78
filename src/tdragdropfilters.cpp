#include "tdragdropfilters.h"
