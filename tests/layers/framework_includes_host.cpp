// Must not compile: framework code never reaches a host control.
#include "platform/host/HostKernel.h"
