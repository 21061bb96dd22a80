/*
 * Opens a package file as a record database and turns its header record and item records into
 * in-memory trees. ReadPackage must succeed before AddPackageItem or SetPackagePassword will run.
 * It either checks the header's name, REQ format and optional PASS, or writes a header into an
 * empty database, then copies each live item record into PackageItems. Additions, deletions and
 * header rewrites go to the database as pending changes that reach disk through Commit. Every
 * failed read goes through Fail, which empties the item list and records the status and the
 * reason.
 */
#include "IEPackage.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

namespace {

const QString kHeaderName = QStringLiteral("IEKVT");

// PASS is written only when the password has a non-whitespace character, so a blank or spaces-only
// password gives a header that ReadPackage treats as having no password.
std::unique_ptr<XMLNode> MakeHeader(qint32 format, const QString& password)
{
    auto header = std::make_unique<XMLNode>(kHeaderName);
    header->AddAttrI(QStringLiteral("REQ"), format);
    if (!password.trimmed().isEmpty())
        header->AddAttr(QStringLiteral("PASS"), password);
    return header;
}

} // namespace

TIEPackage::TIEPackage(const QString& fileName) : m_db(std::make_unique<XMLDB>(fileName, kPackageSubSignature)) {}

TIEPackage::~TIEPackage() = default;

const QString& TIEPackage::FileName() const { return m_db->FileName(); }

// Clears the items so a failed read never leaves a previous read's items listed, and returns the
// status so callers can write return Fail(...).
TPackageStatus TIEPackage::Fail(TPackageStatus status, const QString& why)
{
    PackageItems.clear();
    m_damage = why;
    m_status = status;
    return status;
}

TPackageStatus TIEPackage::ReadPackage()
{
    PackageItems.clear();
    m_damage.clear();
    // Starting at Bad means an early return or a caught exception leaves the status not Ok; only
    // reaching the end sets Ok.
    m_status = TPackageStatus::Bad;
    // Records are read and saved under this password; PackagePassword is only compared with the
    // header's PASS attribute.
    const QString password = GetDataPassword();
    // Everything a hostile or damaged file can do to the reader ends here as "bad": the
    // screen says so instead of the program ending in its error screen.
    try {
        // An empty directory means a newly created file, which gets a header; otherwise the header
        // record must already exist.
        if (!m_db->XMList().empty()) {
            const XMLNode* header = m_db->Load(kPackageHeaderID, kPackageHeaderDate, password);
            if (!header)
                return Fail(TPackageStatus::Bad, QStringLiteral("the package has no header record"));
            if (header->Name != kHeaderName || !header->FindAttr(u"REQ"))
                return Fail(TPackageStatus::Bad, QStringLiteral("the header record is not a package header"));
            const qint32 format = header->GetAttrI(u"REQ");
            // With kPackageFormat 1, a header REQ of 2 gives Newer, while 0 or 1 is accepted and
            // kept in m_format so later header rewrites keep that format.
            if (format > kPackageFormat)
                return Fail(TPackageStatus::Newer, QString());
            const XMLAttr* pass = header->FindAttr(u"PASS");
            // The comparison is exact; a header without PASS accepts any PackagePassword.
            if (pass && pass->Value != PackagePassword)
                return Fail(TPackageStatus::Password, QString());
            m_format = format;
        } else {
            m_format = kPackageFormat;
            m_db->Save(MakeHeader(m_format, PackagePassword), kPackageHeaderID, kPackageHeaderDate, password);
        }

        std::vector<TIEXML> items;
        for (const XMLHandle& entry : m_db->XMList()) {
            // Skips the header and any other identifier below kFirstPackageItemID, and records
            // marked for deletion.
            if (entry.hXMLID < kFirstPackageItemID || entry.hOperation == xmlToDel)
                continue;
            std::unique_ptr<XMLNode> tree;
            // A pending record is cloned from memory so PackageItems owns its own tree; any other
            // record is read from the file at its stored position and size.
            if (entry.hFilePosition == XMLHandle::InMemory)
                tree = entry.hXMLNode ? entry.hXMLNode->Clone() : nullptr;
            else
                tree = LoadXMLFromFileAt(m_db->FileName(), password, entry.hFilePosition, entry.hXMLSize);
            if (!tree)
                return Fail(TPackageStatus::Bad, QStringLiteral("item record %1 cannot be read").arg(entry.hXMLID));
            items.push_back({entry.hXMLID, std::move(tree)});
        }
        // The list is replaced as a whole only after every item has been read.
        PackageItems = std::move(items);
    } catch (const EBrelvaneError& e) {
        return Fail(TPackageStatus::Bad,
                    e.Message().isEmpty() ? QStringLiteral("a record is damaged or under another password") : e.Message());
    } catch (const std::bad_alloc&) {
        return Fail(TPackageStatus::Bad, QStringLiteral("a record is too large to read"));
    }
    m_status = TPackageStatus::Ok;
    return m_status;
}

void TIEPackage::AddPackageItem(std::unique_ptr<XMLNode> tree)
{
    if (m_status != TPackageStatus::Ok)
        throw EInternalError(QStringLiteral("The package has not been read."));
    const qint32 xid = m_db->GetFreeID(kFirstPackageItemID, kPackageItemIDLimit);
    // The clone goes to the database and the original stays in PackageItems, so each side owns its
    // own tree.
    auto stored = tree->Clone();
    m_db->Save(std::move(stored), xid, 0, GetDataPassword());
    PackageItems.push_back({xid, std::move(tree)});
}

void TIEPackage::DeleteItem(qint32 xid)
{
    m_db->Delete(xid, 0);
    // Removes every listed entry with that identifier.
    std::erase_if(PackageItems, [xid](const TIEXML& item) { return item.XID == xid; });
}

void TIEPackage::SetPackagePassword(const QString& text)
{
    if (m_status != TPackageStatus::Ok)
        throw EInternalError(QStringLiteral("The package has not been read."));
    m_db->Save(MakeHeader(m_format, text), kPackageHeaderID, kPackageHeaderDate, GetDataPassword());
    // Blanks a whitespace-only password, matching the header MakeHeader writes without PASS.
    PackagePassword = text.trimmed().isEmpty() ? QString() : text;
}

void TIEPackage::Commit() { m_db->Commit(); }

void TIEPackage::Close() { m_db->Destroy(); }
