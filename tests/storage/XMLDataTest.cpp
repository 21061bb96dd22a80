#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <gtest/gtest.h>

TEST(XMLData, ByteFormOfTheThreeExamples)
{
    XMLNode n(QStringLiteral("N"), QStringLiteral("t"));
    n.AddAttr(QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_EQ(n.TextBytes(), QByteArray("<N a=\"1\">t</N>\r\n"));
    EXPECT_EQ(XMLNode(QStringLiteral("N")).TextBytes(), QByteArray("<N>\r\n</N>\r\n"));
    XMLNode a(QStringLiteral("A"));
    a.AddNode(QStringLiteral("B"));
    a.AddNode(QStringLiteral("C"));
    EXPECT_EQ(a.TextBytes(), QByteArray("<A>\r\n<B>\r\n</B>\r\n<C>\r\n</C>\r\n</A>\r\n"));
}
