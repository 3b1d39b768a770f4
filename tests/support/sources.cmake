# Local HTTP server on 127.0.0.1 for tests (lumetra_test_support).
