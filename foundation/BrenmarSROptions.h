#pragma once

// Kept for the scenes that still name it; it has nothing to set.
class BrenmarSROptions { };
