/*
 * Defines the origin and the three unit axes of rUDO_Vector3.
 */
#include "rudo/rUDO_Vector3.h"

const rUDO_Vector3 rUDO_Vector3::ZERO(0.0f, 0.0f, 0.0f);
const rUDO_Vector3 rUDO_Vector3::UNIT_X(1.0f, 0.0f, 0.0f);
const rUDO_Vector3 rUDO_Vector3::UNIT_Y(0.0f, 1.0f, 0.0f);
const rUDO_Vector3 rUDO_Vector3::UNIT_Z(0.0f, 0.0f, 1.0f);
