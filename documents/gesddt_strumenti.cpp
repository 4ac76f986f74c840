// The transport document's "Email" page address buttons and the "PDF" link
// of a stored document.

#include "documents/email_documento.h"
#include "documents/u_gesddt.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace vorn {

void TFM_GESDDT::Crea_strumenti()
{
    Email_documento::Campi c;
    for (int k = 0; k < 5; ++k)
        c.email[k] = ED_EMAIL[k];
    c.cortese = ED_CORATT;
    c.pec = ED_EMAIL_PEC;
    c.invia = CY_EMA_1;
    c.invia_pec = CY_EMA_2;
    m_email = new Email_documento(
        TS_EMAIL, c,
        [this]() -> Tabella * {
            Documento_trasporto &m = *m_doc;
            if (m.testata.mmcc <= 0 || m.testata.ssss <= 0 || m.causale.cli_for.isEmpty())
                return nullptr;
            Tabella &t =
                m.Tabella_di(m.causale.cli_for == u"F" ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI"));
            t.Refresh();
            t.SetOrder(1);
            if (!t.Seek(Numero_con_spazi(m.testata.mmcc, 4) + Numero_con_spazi(m.testata.ssss, 4)))
                return nullptr;
            return &t;
        },
        [this] { return m_doc->causale.cli_for != u"F"; });

    PN_PDF = Aggiungi_pulsante(QStringLiteral(" PDF"), QStringLiteral("PN_PDF"));
    PN_PDF->setToolTip(QStringLiteral("Permette la visualizzazione del Documento PDF\r\nprecedentemente salvato-"));
    PN_PDF->setVisible(false);
    QObject::connect(PN_PDF, &QAbstractButton::clicked, this, [this] { PN_PDFClick(); });
}

Email_documento &TFM_GESDDT::Email_pagina()
{
    return *m_email;
}

QString TFM_GESDDT::File_pdf_documento() const
{
    if (!Caricato)
        return {};
    const QString cartella = Cartella_documenti(m_doc->testata.data, QStringLiteral("DDT"), true);
    return cartella.isEmpty() ? QString() : QDir(cartella).filePath(m_doc->Nome_file_pdf());
}

void TFM_GESDDT::Mostra_pdf()
{
    const QString f = File_pdf_documento();
    PN_PDF->setVisible(!f.isEmpty() && QFile::exists(f));
}

void TFM_GESDDT::PN_PDFClick()
{
    const QString f = File_pdf_documento();
    if (!f.isEmpty() && QFile::exists(f))
        ui::desktop().openFile(f);
}

} // namespace vorn
