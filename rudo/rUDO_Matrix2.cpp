/*
 * Defines the zero and identity 2 × 2 matrices and EPSILON of 1e-6.
 */
#include "rudo/rUDO_Matrix2.h"

const rUDO_Matrix2 rUDO_Matrix2::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const rUDO_Matrix2 rUDO_Matrix2::IDENTITY(1.0f, 0.0f, 0.0f, 1.0f);
const float rUDO_Matrix2::EPSILON = 1e-6f;
