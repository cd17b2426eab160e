#include "knowledge/partner_list.h"
