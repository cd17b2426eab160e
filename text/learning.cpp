#include "text/learning.h"
