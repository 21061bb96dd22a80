/*
 * Reduces loading a whole file to an Outcome, telling a null result apart from each of the three
 * storage exceptions it catches.
 */
#pragma once

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QString>
#include <memory>

// How loading a whole file ended, with the tree when it loaded.
enum class Outcome { Loads, Null, Invalid, Compression, IOError };

inline Outcome LoadOutcome(const QString& file, std::unique_ptr<XMLNode>* tree = nullptr)
{
    try {
        auto loaded = LoadXMLFromFile(file, GetDataPassword());
        // The outcome is taken before the tree is moved out, and the tree is moved out only when
        // the caller passes a pointer; any other exception still propagates.
        const Outcome outcome = loaded ? Outcome::Loads : Outcome::Null;
        if (tree)
            *tree = std::move(loaded);
        return outcome;
    } catch (const ECompressionError&) {
        return Outcome::Compression;
    } catch (const EInvalidXMLFile&) {
        return Outcome::Invalid;
    } catch (const EXMLIOError&) {
        return Outcome::IOError;
    }
}
