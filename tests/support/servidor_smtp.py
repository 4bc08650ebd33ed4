#!/usr/bin/env python3
"""SMTP server on loopback for the mail tests (aiosmtpd).

Every message received is saved in the folder as NNN.eml and NNN.json; the
JSON holds the envelope and what Python's own e-mail parser reads in the
message, so the tests check the message with a parser that is not ours.

Modes: plain, starttls (STARTTLS required before MAIL), tls (implicit TLS).
Recipients whose address starts with "recusa" are refused with 550. With
--usuario/--senha the server asks for that login. Prints "PRONTO <port>" once
it listens and stops when its standard input closes.
"""
import argparse
import base64
import hashlib
import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, SMTP
from email import policy
from email.parser import BytesParser


class Guardar:
    def __init__(self, pasta):
        self.pasta = pasta
        self.n = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("recusa"):
            return "550 5.1.1 Caixa postal inexistente: " + address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(self.pasta, "%03d" % self.n)
        dados = envelope.original_content or envelope.content
        msg = BytesParser(policy=policy.default).parsebytes(dados)
        corpo = ""
        anexos = []
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            if parte.get_content_disposition() == "attachment":
                conteudo = parte.get_payload(decode=True)
                anexos.append({
                    "nome": parte.get_filename(),
                    "tipo": parte.get_content_type(),
                    "tamanho": len(conteudo),
                    "sha256": hashlib.sha256(conteudo).hexdigest(),
                    "base64": base64.b64encode(conteudo).decode(),
                })
            elif parte.get_content_type() == "text/plain" and not corpo:
                corpo = parte.get_content()
        resumo = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "login": (session.login_data.decode() if isinstance(session.login_data, bytes)
                      else session.login_data) if session.authenticated else None,
            "cabecalhos": {k.lower(): str(v) for k, v in msg.items()},
            "assunto": str(msg["subject"]),
            "de": str(msg["from"]),
            "para": str(msg["to"] or ""),
            "cc": str(msg["cc"] or ""),
            "bcc": str(msg["bcc"] or ""),
            "responder": str(msg["reply-to"] or ""),
            "corpo": corpo,
            "charset_corpo": next((p.get_content_charset() for p in msg.walk()
                                   if p.get_content_type() == "text/plain"), None),
            "anexos": anexos,
        }
        with open(base + ".eml", "wb") as f:
            f.write(dados)
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(resumo, f, ensure_ascii=False)
        return "250 Mensagem aceita"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--modo", choices=["plain", "starttls", "tls"], default="plain")
    ap.add_argument("--pasta", required=True)
    ap.add_argument("--cert")
    ap.add_argument("--chave")
    ap.add_argument("--usuario")
    ap.add_argument("--senha")
    a = ap.parse_args()

    contexto = None
    if a.modo != "plain":
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(a.cert, a.chave)

    def autenticar(server, session, envelope, mechanism, auth_data):
        ok = (a.usuario is not None and auth_data.login.decode() == a.usuario
              and auth_data.password.decode() == a.senha)
        return AuthResult(success=ok, handled=False)

    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    porta = s.getsockname()[1]
    s.close()

    kwargs = dict(hostname="127.0.0.1", port=porta)
    servidor = dict(authenticator=autenticar if a.usuario else None,
                    auth_required=bool(a.usuario),
                    auth_require_tls=a.modo != "plain")
    if a.modo == "starttls":
        servidor.update(tls_context=contexto, require_starttls=True)
    elif a.modo == "tls":
        kwargs["ssl_context"] = contexto
    controller = Controller(Guardar(a.pasta), server_kwargs=servidor, **kwargs)
    controller.start()
    print("PRONTO %d" % porta, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
