#pragma once
// A module whose source includes Beta's private header.
