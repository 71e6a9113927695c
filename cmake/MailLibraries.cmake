# The e-mail alerts: libcurl speaks SMTP, QtKeychain keeps the mail password in the keyring.
find_package(CURL 7.85 REQUIRED)
find_package(Qt6Keychain REQUIRED)
