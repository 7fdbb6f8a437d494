// The board reaching the other layer of its rank: the layer check must refuse it.
#include "storage/ReservePositions.h"
