// Exports of the gas properties library Tarnwick31369 (GOST 31369-2021).
#pragma once

#include "korvel/calc_record.h"
