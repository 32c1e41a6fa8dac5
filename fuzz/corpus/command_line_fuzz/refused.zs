set "" "x"
bogus 1
tap "unclosed
drag 0 14
screenshot a.png
