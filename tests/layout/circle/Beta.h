#pragma once
// Includes Alpha back.
