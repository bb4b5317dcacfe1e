#pragma once

// A test suite that needs a QApplication: one for the suite, made before its
// first test and gone after its last.

#include <QApplication>

#include <gtest/gtest.h>

class QtAppSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete app_;
        app_ = nullptr;
    }

private:
    static inline QApplication* app_ = nullptr;
};
