#pragma once
// Includes Alpha and is included by nobody: no circle.
