/*
 * Runs the registered window tests against the build folder named on the command line.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "real_window.h"

int main(int argc, char* argv[])
{
    // Takes GoogleTest's own flags out of argv, so argv[1] below is the folder.
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        fprintf(stderr, "usage: %s <folder of the built tobrix>\n", argv[0]);
        return 2;
    }
    window_test::build_root = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
