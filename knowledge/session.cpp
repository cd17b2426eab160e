#include "knowledge/session.h"
