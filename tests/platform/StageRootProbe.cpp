// Prints where the platform core finds the tree, run from copies of itself
// placed in bin/, libexec/solvane/ and elsewhere.
#include "platform/bundle/Bundle.h"

#include <cstdio>

int main()
{
    const auto root = platform::bundle::stageRoot();
    std::printf("%s\n", root ? root->c_str() : "<none>");
    return 0;
}
