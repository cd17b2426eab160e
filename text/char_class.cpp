#include "text/char_class.h"
