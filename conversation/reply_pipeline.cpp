#include "conversation/reply_pipeline.h"
