#include "conversation/composed_replies.h"
