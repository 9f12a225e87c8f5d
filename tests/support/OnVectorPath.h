// Tests run once on each vector path, skipping a path that this processor does not have.
#ifndef VERINUM_TESTS_SUPPORT_ONVECTORPATH_H
#define VERINUM_TESTS_SUPPORT_ONVECTORPATH_H

#include "core/VectorPath.h"

#include <gtest/gtest.h>

#include <string>

class OnVectorPath : public ::testing::TestWithParam<VectorPath> {
protected:
    void SetUp() override {
        if (BestVectorPath() < GetParam()) {
            GTEST_SKIP() << "this processor has no " << NameOf(GetParam());
        }
    }
};

// Every path, from the plain one up, as test parameters named by their extension.
inline const auto kEveryVectorPath =
    ::testing::Values(VectorPath::kPlain, VectorPath::kSse2, VectorPath::kAvx2);

inline std::string PathName(const ::testing::TestParamInfo<VectorPath>& info) {
    return NameOf(info.param);
}

#endif
