#pragma once
// Beta's own, by its name: a header with no source of its own.
