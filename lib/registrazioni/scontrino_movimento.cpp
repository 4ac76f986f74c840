/*
 * Gathers a posted movement's header, lines and payment into one receipt, turns it into register
 * records and hands them to the driver files. The settings come from the program folder and the
 * current user.
 */
#include "lib/registrazioni/scontrino_movimento.h"

#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "lib/registrazioni/movimenti_magazzino.h"

#include <QDir>

namespace vorn {

Impostazioni_cassa Impostazioni_cassa_movimento()
{
    const QString ini = QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
                            .filePath(QStringLiteral("M_GESMOV.ini"));
    return Leggi_impostazioni_cassa(ini, Sessione_corrente().Codice_utente);
}

bool Emetti_scontrino_movimento(Movimento_magazzino &m, const Impostazioni_cassa &c, const Pagamento_scontrino &p,
                                bool *comandi_scritti)
{
    // Cleared first, so that a failure while building the records cannot leave the caller's old
    // value standing.
    if (comandi_scritti)
        *comandi_scritti = false;
    Dati_scontrino s;
    // Any kind other than "J" is issued as a sale.
    s.tipo = m.causale.tipo == u"J" ? QLatin1Char('J') : QLatin1Char('V');
    s.numero_registrazione = m.testata.numero;
    s.numero_scontrino = m.testata.sco_n;
    s.data_scontrino = m.testata.sco_d;
    s.tipo_pagamento = p.tipo;
    s.importo_pagato = p.importo;
    s.codice_lotteria = p.codice_lotteria;
    s.descrizione_pagamento = p.descrizione;
    s.sconto_documento = p.sconto_documento;
    s.sconto_merce = p.sconto_merce;
    s.righe = Righe_scontrino(m.Buffer());
    // The same rules must serve both the building of the records and their emission.
    const Regole_scontrino regole = m.scontrino_banco ? Regole_scontrino_banco() : Regole_scontrino_movimento();
    QStringList record;
    if (!Record_scontrino_movimento(c, s, record, regole))
        return false;
    return Emetti_scontrino(c, record, regole, comandi_scritti);
}

} // namespace vorn
