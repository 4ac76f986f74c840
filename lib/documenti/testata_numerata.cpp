/*
 * Carries a numbered document header through its life: opening the archives, loading and locking a
 * record, choosing the number, saving and deleting. Usa_testata must be called before the rest,
 * because it stores pointers to archives and tables that the caller owns and must keep alive. A
 * zero m_record stands for a new document, and together with m_sola_lettura it decides whether
 * changes are allowed. Refused checks show a message and put in Esito_testata the field concerned.
 */
#include "lib/documenti/testata_numerata.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

void Testata_numerata::Usa_testata(Archivi_documento &archivi, Tabella &testate, Tabella &tab_mag, Forma_testata forma)
{
    Usa_archivi(archivi);
    m_archivi_testata = &archivi;
    m_testate = &testate;
    m_tab_mag = &tab_mag;
    m_forma = std::move(forma);
}

bool Testata_numerata::Apri()
{
    // Starting from the closed state makes a second opening possible; a failure halfway closes
    // again whatever was opened.
    Chiudi();
    Archivi_documento &a = *m_archivi_testata;
    if (!a.Apri_archivi_documento() || !Apri_tabella_lavoro(a.buffer, m_forma.file, m_forma.campi)) {
        Chiudi();
        return false;
    }
    // Set before Nuovo, which restarts the archives and releases locks only when they are marked
    // open.
    a.aperto = true;
    Nuovo();
    return true;
}

void Testata_numerata::Chiudi()
{
    m_archivi_testata->Chiudi_tabelle();
    m_record = 0;
}

void Testata_numerata::Nuovo()
{
    if (m_archivi_testata->aperto)
        m_archivi_testata->Ricomincia();
    Dimentica();
}

// Drops the locks and the header state but, unlike Nuovo, does not restart the archives; this is
// what a successful save calls.
void Testata_numerata::Dimentica()
{
    if (m_archivi_testata->aperto)
        m_archivi_testata->Sblocca_archivi();
    m_record = 0;
    m_sola_lettura = false;
    Dimentica_testata();
}

bool Testata_numerata::Carica_record(uint32_t record)
{
    if (!m_archivi_testata->aperto || record == 0)
        return false;
    Nuovo();
    Tabella &t = *m_testate;
    t.Refresh();
    // With attesa a header that cannot be locked is not loaded at all; without it, loading goes on
    // and m_sola_lettura blocks the changes later.
    if (m_forma.attesa) {
        // Read before locking only to put the document number in the text passed to the lock.
        t.Go(record);
        const QString testo = t.Eof() ? m_forma.documento : m_forma.documento + QString::number(t.GetLong("NUMERO"));
        if (!Blocca_record(t, record, testo)) {
            Nuovo();
            return false;
        }
    } else {
        // One attempt: a header held elsewhere is shown read-only.
        m_sola_lettura = !t.Rlock(record);
    }
    // Read again after the lock attempt, since the header may have changed or been deleted
    // meanwhile. On refusal Nuovo also gives back the lock.
    t.Go(record);
    if (t.Eof() || t.IsDeleted() || t.GetLong("NUMERO") <= 0) {
        Nuovo();
        return false;
    }
    m_record = record;
    Leggi_testata();
    return true;
}

bool Testata_numerata::Carica(int numero)
{
    if (!m_archivi_testata->aperto || numero <= 0)
        return false;
    const uint32_t record = Record_di_numero(*m_testate, numero);
    return record != 0 && Carica_record(record);
}

int Testata_numerata::Numero_disponibile()
{
    if (!m_archivi_testata->aperto)
        return 0;
    // Without salta_usati the proposal is just the counter plus one, 41 giving 42, with no look at
    // whether 42 is taken.
    return m_forma.salta_usati ? Numero_libero_contatore(*m_testate, *m_tab_mag, m_forma.contatore) : Contatore() + 1;
}

int Testata_numerata::Contatore() const
{
    return Valore_contatore(*m_tab_mag, m_forma.contatore);
}

uint32_t Testata_numerata::Record_di_numero(Tabella &t, int numero)
{
    const std::vector<uint32_t> r = Record_numero(t, numero);
    return r.empty() ? 0 : r.front();
}

// Always returns false, so a check can show its message, set the field and fail in one expression.
bool Testata_numerata::Rifiuta(Esito_testata &e, const QString &messaggio, const QString &campo)
{
    Mostra_messaggio(messaggio);
    e.campo = campo;
    return false;
}

bool Testata_numerata::Modificabile(Esito_testata &e)
{
    return m_record == 0 || !m_sola_lettura || Rifiuta(e, m_forma.bloccata, m_forma.campo);
}

bool Testata_numerata::Numero_tipato(Esito_testata &e, int numero, const std::function<uint32_t()> &trovato,
                                     const QString &presente, const QString &maggiore) const
{
    // An existing document keeps its number, and zero or less means none was typed; neither is
    // checked.
    if (m_record != 0 || numero <= 0)
        return true;
    if (trovato() != 0)
        return Rifiuta(e, presente, QStringLiteral("AE_NUMERO"));
    // With the counter at 41, a free 40 can be typed to fill a gap, while 42 is refused.
    if (numero > Contatore())
        return Rifiuta(e, maggiore, QStringLiteral("AE_NUMERO"));
    return true;
}

bool Testata_numerata::Numero_dal_contatore(Esito_testata &e, int &numero, const QString &cosa,
                                            const std::function<void(int)> &prova) const
{
    // numero is overwritten even when the range check then fails, and the message shows that
    // value.
    numero = Numero_libero_contatore(*m_testate, *m_tab_mag, m_forma.contatore, prova);
    if (numero >= 1 && numero <= 999999)
        return true;
    return Rifiuta(e,
                   QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(numero) +
                       QStringLiteral(") è inferiore o superiore al massimo consentito.\nImpossibile confermare ") +
                       cosa + QStringLiteral("."),
                   m_forma.campo);
}

bool Testata_numerata::Ancora_viva(Esito_testata &e, int numero, const QDate &data)
{
    Tabella &t = *m_testate;
    t.Refresh();
    // Another user may have deleted the record or reused it, so number and date must still match;
    // an invalid date skips the date test.
    if (!Record_vivo(t, m_record) || t.GetLong("NUMERO") != numero || (data.isValid() && t.GetDate("DATA") != data))
        return Rifiuta(e, m_forma.eliminata, m_forma.campo);
    return true;
}

// numero and record are references because the steps may set them while they run. They are copied
// into e before Dimentica, which resets m_record and would lose the value if record referred to
// it.
bool Testata_numerata::Registra_testata(const Passi_registrazione &passi, Esito_testata &e, const int &numero,
                                        const uint32_t &record)
{
    if (!Esegui_registrazione(passi)) {
        // A step that refused has already named its field; the general one is used only when none
        // did.
        if (e.campo.isEmpty())
            e.campo = m_forma.campo;
        return false;
    }
    e.numero = numero;
    e.record = record;
    Dimentica();
    return true;
}

bool Testata_numerata::Elimina_testata(const Eliminazione_testata &x, Esito_testata &e)
{
    if (!m_archivi_testata->aperto || m_record == 0)
        return false;
    if (!Modificabile(e))
        return false;
    Tabella &testate = *m_testate;
    // A copy, so the steps do not depend on m_record.
    const uint32_t record = m_record;
    Passi_registrazione passi;
    passi.blocchi = x.blocchi;
    passi.numero = [&] { return Ancora_viva(e, x.numero, x.data); };
    passi.documento = x.documento;
    // The lines go before the header, within the same registration.
    passi.scrivi = [&](Registrazione &reg) {
        x.righe(reg);
        Elimina_record_documento(reg, testate, record);
        return true;
    };
    return Registra_testata(passi, e, x.numero, record);
}

bool Numero_digitato_valido(bool presente, int numero, int contatore, const QString &gia_presente,
                            const QString &maggiore)
{
    if (presente) {
        Mostra_messaggio(gia_presente);
        return false;
    }
    if (numero > contatore) {
        Mostra_messaggio(maggiore);
        return false;
    }
    return true;
}

bool Numero_dopo_contatore(int contatore, const std::function<bool(int)> &usato, int &numero)
{
    // Computed in 64 bits, so a counter at the top of int does not overflow. With 41 and numbers
    // 42 and 43 used the result is 44; with 999999 it fails without calling usato.
    int64_t k = int64_t(contatore) + 1;
    while (k >= 1 && k <= 999999 && usato(int(k)))
        ++k;
    numero = int(k);
    return k >= 1 && k <= 999999;
}

void Prepara_riga_testata(Registrazione &reg, Tabella &t, uint32_t propria)
{
    // A zero propria means a new header, which is appended. Otherwise the table is moved to the
    // record first, because the registration is given only the table.
    if (propria != 0) {
        t.Go(propria);
        reg.Prima_di_modificare(t);
    } else {
        reg.Accoda(t);
    }
}

void Chiudi_riga_testata(Tabella &t)
{
    t.Commit();
    Rileggi_dopo_commit(t);
}

} // namespace vorn
