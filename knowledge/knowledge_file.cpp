#include "knowledge/knowledge_file.h"
