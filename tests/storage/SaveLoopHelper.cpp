// The child of the crash test: saves the two crash trees over one file, in turn, until it is
// killed. Prints "ready" once it is saving.
#include "CrashTrees.h"
#include "storage/XMLUtil.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const std::unique_ptr<XMLNode> trees[] = {CrashTree(0), CrashTree(1)};
    std::puts("ready");
    std::fflush(stdout);
    for (int i = 1;; ++i)
        SaveXMLToFile(*trees[i % 2], file, GetDataPassword());
}
