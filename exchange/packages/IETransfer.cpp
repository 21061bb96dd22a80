/*
 * Moves items between the program's kinds and the open package. Export adds each chosen item to
 * the package and then commits once. Import runs in phases across all kinds: StartImport on every
 * kind, PutItem for each accepted item, then EndImport kind by kind. A failure while putting
 * cancels every kind, while a failure in EndImport cancels that kind and the later ones and keeps
 * the counts of the kinds already ended. Duplicates are settled through the ask callback, and a
 * "to all" answer is reused for the rest of the call.
 */
#include "IETransfer.h"

#include "IEKinds.h"
#include "IEPackage.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "training/DrillDB.h"

#include <optional>

QString DuplicateQuestionText(const QString& itemName)
{
    return QStringLiteral("Import Item \"%1\" already exists. Do you want to import it now?").arg(itemName);
}

// If AddPackageItem throws, the commit is never reached and the items added before it stay
// pending; AddPackageItem also throws when the package was not read.
int ExportItems(TIEPackage& package, const TIEBase& kind, const std::vector<int>& indices)
{
    for (const int index : indices)
        package.AddPackageItem(kind.GetItemXML(index));
    package.Commit();
    return int(indices.size());
}

namespace {

void CancelAll(std::span<const std::unique_ptr<TIEBase>> kinds)
{
    for (const auto& kind : kinds)
        kind->CancelImport();
}

} // namespace

TImportOutcome ImportPackageItems(std::span<const std::unique_ptr<TIEBase>> kinds,
                                  const std::vector<const XMLNode*>& items, int kindTab,
                                  const TDuplicateQuestion& ask)
{
    for (const auto& kind : kinds)
        kind->StartImport();
    // Unset until the user answers YesToAll or NoToAll; after that, ask is not called again.
    std::optional<TDuplicateAnswer> forAll;
    // Package items put per kind (the exercises a template brings along are not counted).
    std::vector<int> put(kinds.size(), 0);
    for (const XMLNode* item : items) {
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            TIEBase& kind = *kinds[k];
            // A kindTab of -1 lets every kind see the item; an item accepted by two kinds is put
            // into both and counted once for each.
            if ((kindTab >= 0 && std::size_t(kindTab) != k) || !kind.IsXMLThisType(*item))
                continue;
            if (kind.ItemExists(*item)) {
                TDuplicateAnswer answer = forAll ? *forAll : ask(DuplicateQuestionText(kind.GetItemNameFromXML(*item)));
                if (answer == TDuplicateAnswer::YesToAll || answer == TDuplicateAnswer::NoToAll)
                    forAll = answer;
                // Yes and YesToAll fall through to PutItem.
                if (answer == TDuplicateAnswer::No || answer == TDuplicateAnswer::NoToAll)
                    continue;
            }
            try {
                kind.PutItem(*item);
                ++put[k];
            } catch (const EInvalidXMLFile& e) {
                CancelAll(kinds);
                const QString name = kind.GetItemNameFromXML(*item);
                return {0, QStringLiteral("The %1 \"%2\" in the package is damaged and cannot be imported (%3).\n\n"
                                          "Nothing was imported.")
                               .arg(kind.GetItemType(), name, e.Message())};
            } catch (const EBrelvaneError& e) {
                // The program's own dictionary file could not be opened (or is damaged).
                CancelAll(kinds);
                return {0, QStringLiteral("The items could not be imported into %1 (%2).\n\nNothing was imported.")
                               .arg(kind.DictionaryFileName(), e.Message())};
            }
        }
    }

    TImportOutcome outcome;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        TIEBase& kind = *kinds[k];
        try {
            kind.EndImport();
        } catch (const EBrelvaneError& e) {
            // The subspan cancels the failing kind and the ones after it. For example, if kinds 0
            // and 1 end and kind 2 throws, kinds 2 to 5 are cancelled and Imported is put[0] +
            // put[1].
            CancelAll(kinds.subspan(k));
            outcome.Failure = QStringLiteral("The imported items could not be stored in %1 (%2).\n\n"
                                             "%3 item(s) stored before the error were kept; nothing else was imported.")
                                  .arg(kind.DictionaryFileName(), e.Message())
                                  .arg(outcome.Imported);
            return outcome;
        }
        // Added only after that kind's EndImport succeeded.
        outcome.Imported += put[k];
    }
    return outcome;
}

bool ItemFilterMatches(const QString& filter, const QString& name) { return WordFilterMatches(filter, name); }
