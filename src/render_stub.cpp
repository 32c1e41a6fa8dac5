// Keeps the render library non-empty while its sources are still being filled.
