#include "XmlLeser.h"
