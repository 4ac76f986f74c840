/*
 * Turns passwords into self-describing hashes, checks typed ones against them and converts a users
 * table that still holds clear text. A hash reads P1$iterations$salt$hash, so it carries what is
 * needed to recompute it. Impronta_password writes that form, leggi takes it apart, and both
 * hashing and checking go through normale, so case and outer blanks never matter.
 * Adegua_tabella_utenti fills a wider copy of the table and renames it over the old one as its
 * last change.
 */
#include "lib/schema/password_utenti.h"

#include "platform/table/codepage.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace vorn {

namespace fs = std::filesystem;

namespace {

// The count is stored inside each hash, so raising it leaves older hashes valid;
// Password_da_rinnovare then reports them as due for renewal.
constexpr int kIterazioni_correnti = 600000;
// leggi refuses other sizes. Without padding, 16 bytes take 22 base 64 characters and 32 bytes
// take 43, so a hash with 600000 iterations is 3 + 6 + 1 + 22 + 1 + 43 = 76 characters long.
constexpr int kSale = 16;
constexpr int kHash = 32;
const QLatin1String kVersione("P1$");

int &iterazioni_nuove()
{
    static int n = kIterazioni_correnti;
    return n;
}

QByteArray normale(const QString &password)
{
    // Part of the stored format: " abc" and "ABC" give the same bytes. Changing this would stop
    // existing hashes from matching.
    return password.trimmed().toUpper().toUtf8();
}

bool pbkdf2(const QByteArray &password, const QByteArray &sale, int iterazioni, QByteArray &hash)
{
    hash.resize(kHash);
    return PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                             reinterpret_cast<const unsigned char *>(sale.constData()), int(sale.size()), iterazioni,
                             EVP_sha256(), kHash, reinterpret_cast<unsigned char *>(hash.data())) == 1;
}

struct Impronta
{
    int iterazioni = 0;
    QByteArray sale, hash;
};

// The parts of a hashed value; false for blank and clear values.
bool leggi(const QString &memorizzata, Impronta &i)
{
    const QString v = memorizzata.trimmed();
    if (!v.startsWith(kVersione))
        return false;
    // '$' is a sure separator, as neither digits nor base 64 contain it.
    const QStringList p = v.mid(kVersione.size()).split(QLatin1Char('$'));
    if (p.size() != 3)
        return false;
    bool ok = false;
    i.iterazioni = p[0].toInt(&ok);
    if (!ok || i.iterazioni < 1)
        return false;
    const auto b64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    i.sale = QByteArray::fromBase64(p[1].toLatin1(), b64);
    i.hash = QByteArray::fromBase64(p[2].toLatin1(), b64);
    // fromBase64 skips invalid characters here instead of failing, so the size test is what
    // detects a truncated or damaged part. On false, i may be partly filled and must not be used.
    return i.sale.size() == kSale && i.hash.size() == kHash;
}

} // namespace

void Imposta_iterazioni_password(int iterazioni)
{
    // Low values are raised, so 10 becomes 1000. This affects new hashes alone; checking uses the
    // count stored in the hash.
    iterazioni_nuove() = std::max(iterazioni, 1000);
}

// A blank password gives an empty string, not a hash of nothing. The salt is new on each call, so
// two results for one password differ and must be compared through Verifica_password. A failure of
// the random source or of PBKDF2 is thrown, not returned.
QString Impronta_password(const QString &password)
{
    const QByteArray p = normale(password);
    if (p.isEmpty())
        return {};
    QByteArray sale(kSale, '\0'), hash;
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sale.data()), kSale) != 1 ||
        !pbkdf2(p, sale, iterazioni_nuove(), hash))
        throw std::runtime_error("PBKDF2 non disponibile");
    const auto b64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    return kVersione + QString::number(iterazioni_nuove()) + QLatin1Char('$') +
           QString::fromLatin1(sale.toBase64(b64)) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64(b64));
}

bool Verifica_password(const QString &digitata, const QString &memorizzata)
{
    const QByteArray p = normale(digitata);
    Impronta i;
    if (!leggi(memorizzata, i)) {
        // Blank or an older clear value: compared as the login always did.
        // A damaged hash (longer than any clear value) never matches.
        const QString v = memorizzata.trimmed();
        return v.size() <= 10 && v.toUpper().toUtf8() == p;
    }
    QByteArray hash;
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not tell how
    // much of the hash matched.
    return pbkdf2(p, i.sale, i.iterazioni, hash) && CRYPTO_memcmp(hash.constData(), i.hash.constData(), kHash) == 0;
}

bool Password_da_rinnovare(const QString &memorizzata)
{
    // A blank value has nothing to hash and is never due. A clear one is, and so is a hash whose
    // count is below the constant, whatever Imposta_iterazioni_password has set.
    if (memorizzata.trimmed().isEmpty())
        return false;
    Impronta i;
    return !leggi(memorizzata, i) || i.iterazioni < kIterazioni_correnti;
}

bool Adegua_tabella_utenti(const fs::path &dbf, const std::string &chiave, QString *errore)
{
    // Placed beside the original so that the final rename stays within one file system.
    const fs::path nuovo = dbf.parent_path() / ("__N" + dbf.filename().string());
    std::error_code ec;
    try {
        Table::OpenOptions o;
        o.exclusive = true;
        o.password = chiave;
        Table vecchia;
        vecchia.Open(dbf, {}, o);
        const int campo = vecchia.FieldNum("PASSWORD");
        // A table without the field, or with one already wide enough, is left alone and counts as
        // done, so the call can be repeated.
        if (campo == 0 || vecchia.FieldWidth(campo) >= kLarghezza_password_utenti)
            return true;
        // The users table has no memo: a copy by rename could not carry one.
        for (int n = 1; n <= vecchia.FieldCount(); ++n)
            if (vecchia.FieldType(n) == 'M') {
                if (errore)
                    *errore = QStringLiteral("Tabella utenti con campi memo: struttura non aggiornabile");
                return false;
            }

        {
            // The block ends the life of crea before the new file is encrypted and opened again.
            Table crea;
            crea.CreateNew(nuovo, vecchia.FieldCount());
            for (int n = 1; n <= vecchia.FieldCount(); ++n)
                crea.CreateField(vecchia.FieldName(n), vecchia.FieldType(n),
                                 n == campo ? kLarghezza_password_utenti : vecchia.FieldWidth(n),
                                 vecchia.FieldDecimals(n));
            crea.CreateExec();
        }
        const bool cifrata = vecchia.Encrypted() && !chiave.empty();
        // Done while the copy is still empty, so its records are written to a table that is
        // already encrypted.
        if (cifrata)
            Table::DbfEncrypt(nuovo, chiave);
        Table::OpenOptions on = o;
        if (!cifrata)
            on.password.clear();
        Table copia;
        copia.Open(nuovo, {}, on);
        // Makes deleted records visible to the loop; they are copied too and marked deleted again
        // below, so none is lost or revived.
        vecchia.SetDeleted(false);
        for (vecchia.GoTop(); !vecchia.Eof(); vecchia.Skip(1)) {
            copia.AppendBlank();
            for (int n = 1; n <= vecchia.FieldCount(); ++n) {
                const std::string nome = toOem(vecchia.FieldName(n));
                // The field stays as AppendBlank left it, which keeps an empty number distinct
                // from 0 and a blank password blank.
                if (vecchia.IsBlank(nome))
                    continue;
                switch (vecchia.FieldType(n)) {
                case 'N':
                    copia.ReplaceDouble(nome, vecchia.GetDouble(nome));
                    break;
                case 'D':
                    copia.ReplaceDate(nome, vecchia.GetDate(nome));
                    break;
                case 'L':
                    copia.ReplaceLogical(nome, vecchia.GetLogical(nome));
                    break;
                default:
                    copia.ReplaceString(nome, n == campo ? Impronta_password(vecchia.GetString(nome))
                                                         : vecchia.GetString(nome));
                    break;
                }
            }
            copia.Commit();
            if (vecchia.IsDeleted())
                copia.Delete();
        }
        copia.Close();
        // Renamed while the old file is still held, so no one opens it again.
        fs::rename(nuovo, dbf);
        vecchia.Close();
    } catch (const TableError &e) {
        // ec keeps the cleanup from throwing. Until the rename the original has not been written
        // to, so removing the copy is enough.
        fs::remove(nuovo, ec);
        if (errore)
            *errore = QString::fromUtf8(e.what());
        return false;
    } catch (const std::runtime_error &e) { // file system, random source
        fs::remove(nuovo, ec);
        if (errore)
            *errore = QStringLiteral("Tabella utenti non aggiornata: ") + QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

} // namespace vorn
