message(STATUS "Qt app: pending")
