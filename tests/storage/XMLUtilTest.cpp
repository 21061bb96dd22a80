#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(XMLUtil, SavedFileLoadsBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("CI.DAT"));
    XMLNode root(QStringLiteral("Root"));
    root.AddAttrF(QStringLiteral("W"), 72.5);
    SaveXMLToFile(root, file, GetDataPassword());
    const auto back = LoadXMLFromFile(file, GetDataPassword());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetAttrF(u"W"), 72.5);
    EXPECT_THROW(LoadXMLFromFile(file, QStringLiteral("wrong")), EInvalidXMLFile);
}
