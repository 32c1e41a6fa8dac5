// Keeps the app library non-empty while its sources are still being filled.
