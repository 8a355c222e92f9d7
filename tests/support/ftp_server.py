"""A small FTP server for the upload tests, on 127.0.0.1 only.

Prints the port it got on its first line of output, then serves until the
time limit. Options: --root DIR, --user, --password, --cert/--key (offer
explicit TLS with that certificate), --drop NAME (drop the connection in the
middle of a file whose name contains NAME), --slow BYTES (receive at most
that many bytes a second), --no-rename (refuse renaming), --full NAME
(refuse a file whose name contains NAME as a full disk does), --time-limit SEC.
"""
import argparse
import os
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="skola")
    parser.add_argument("--password", default="hemligt")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--drop")
    parser.add_argument("--slow", type=int, default=0)
    parser.add_argument("--no-rename", action="store_true")
    parser.add_argument("--full")
    parser.add_argument("--time-limit", type=float, default=60)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmw")

    if args.cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler
    else:
        base = FTPHandler

    dtp = base.dtp_handler
    if args.cert:
        class HandshakingDTP(dtp):
            # Clients begin TLS on a data connection before the transfer
            # command; the handshake must be read then.
            def readable(self):
                return self._ssl_accepting or super().readable()
        dtp = HandshakingDTP
    if args.slow:
        class SlowDTP(ThrottledDTPHandler):
            read_limit = args.slow
        dtp = SlowDTP

    if args.drop:
        class DroppingDTP(dtp):
            # Drops the whole session once part of the named file has arrived.
            def handle_read_event(self):
                self.handle_read()
                name = getattr(self.file_obj, "name", "") or ""
                if args.drop in os.path.basename(name):
                    self.cmd_channel.close()
        dtp = DroppingDTP

    class Handler(base):
        dtp_handler = dtp
        authorizer = None
        # A refused login is answered at once, not after the usual pause.
        auth_failed_timeout = 0

        def ftp_RNFR(self, path):
            if args.no_rename:
                self.respond("550 Renaming is not allowed here.")
                return
            return super().ftp_RNFR(path)

        def ftp_STOR(self, file, mode="w"):
            if args.full and args.full in os.path.basename(file):
                self.respond("552 Disk full or allocation exceeded.")
                return
            return super().ftp_STOR(file, mode)

    Handler.authorizer = authorizer
    if args.cert:
        from OpenSSL import SSL
        context = SSL.Context(SSL.SSLv23_METHOD)
        context.use_certificate_chain_file(args.cert)
        context.use_privatekey_file(args.key)
        # Clients resume the control connection's TLS session on the data
        # connection; OpenSSL refuses that without a session id context.
        context.set_session_id(b"planora-test")
        Handler.ssl_context = context
        Handler.tls_control_required = False
        Handler.tls_data_required = False

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    # Ends the whole process at the time limit, whatever the server is doing.
    timer = threading.Timer(args.time_limit, os._exit, [0])
    timer.daemon = True
    timer.start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
